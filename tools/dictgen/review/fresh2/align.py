import re,random,json
rows=[]; cov={}; skipped=[0]
for src,name in (('lo','libreoffice-help-ru'),('inst','instead-data')):
    S=open(src+'.txt',encoding='utf-8').read().split('\n'); O=open(src+'.out',encoding='utf-8').read().split('\n')
    nw=0; nrep=0
    for s,o in zip(S,O):
        nw+=len(re.findall(r'[А-Яа-яЁёA-Za-z]+(?:-[А-Яа-яЁёA-Za-z]+)*',s))
        parts=o.split('|')
        if o.replace('|','').count('?')>s.count('?'):
            s2=''.join(c if c==o.replace('|','')[0] or True else c for c in s)
        import unicodedata
        ok=all(s.find(parts[i])>=0 for i in range(0,len(parts),2))
        if not ok: skipped[0]+=1; continue
        if len(parts)%2==0: print('odd',o); continue
        pos=0; spans=[]
        for i in range(0,len(parts),2):
            seg=parts[i]
            if i==0:
                assert s.startswith(seg),(s,o); pos=len(seg); continue
            if i==len(parts)-1:
                j=len(s)-len(seg); assert s.endswith(seg)
            else:
                j=s.find(seg,pos) if seg else pos
                # seg nonempty: between spans
            spans.append((s[pos:j],parts[i-1],pos))
            pos=j+len(seg)
        for k,(sw,rep,p) in enumerate(spans):
            rw=rep.split()
            intens = len(rw)>1 and len(sw.split())==1
            if intens and rw[-1].lower()==sw.lower(): kind='intensifier-only'
            else:
                kind='replaced'; nrep+=1
            marked=''.join(x if n%2==0 else ('['+x+']' if n//2==k else x) for n,x in enumerate(parts))
            rows.append(dict(source=name,kind=kind,sw=sw,rep=rep,intens='yes' if intens else 'no',before=s,after=marked))
    cov[name]=(nrep,nw)
print(cov,skipped)
random.seed(3); random.shuffle(rows)
json.dump(rows,open('rows.json','w'),ensure_ascii=False,indent=0)
for i,r in enumerate(rows): print(i,r['source'][:4],r['kind'][:5],r['sw'],'->',r['rep'],'||',r['after'])
